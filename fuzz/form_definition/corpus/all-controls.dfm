object frmAllControls: TfrmAllControls
  Left = 0
  Top = 0
  Width = 600
  Height = 420
  Caption = '控件'
  Font.Height = -12
  Font.Name = '宋体'
  object lblName: TLabel
    Left = 8
    Top = 8
    Caption = '名称(&N)'
    FocusControl = edName
  end
  object edName: TEdit
    Left = 60
    Top = 4
    Width = 100
    Height = 21
    MaxLength = 20
    TabOrder = 0
    Text = '甲乙'
    OnChange = edNameChange
  end
  object meDate: TMaskEdit
    Left = 170
    Top = 4
    Width = 90
    Height = 21
    EditMask = '9999/99/99;1; '
    TabOrder = 1
    Text = '2024/05/31'
  end
  object gbOptions: TGroupBox
    Left = 8
    Top = 32
    Width = 250
    Height = 90
    Caption = '选项'
    TabOrder = 2
    object chkPrint: TCheckBox
      Left = 8
      Top = 16
      Width = 100
      Height = 17
      Caption = '打印'
      Checked = True
      State = cbChecked
      TabOrder = 0
    end
    object rdoA: TRadioButton
      Left = 8
      Top = 40
      Width = 100
      Height = 17
      Caption = 'A'
      Checked = True
      TabOrder = 1
    end
    object rdoB: TRadioButton
      Left = 8
      Top = 60
      Width = 100
      Height = 17
      Caption = 'B'
      TabOrder = 2
    end
    object memNote: TMemo
      Left = 120
      Top = 16
      Width = 120
      Height = 60
      Lines.Strings = (
        'line 1'
        'line 2')
      TabOrder = 3
    end
  end
  object cboKind: TComboBox
    Left = 270
    Top = 4
    Width = 120
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    Items.Strings = (
      '周'
      '月')
    TabOrder = 3
  end
  object lstItems: TListBox
    Left = 270
    Top = 32
    Width = 120
    Height = 60
    ItemHeight = 13
    Items.Strings = (
      'one'
      'two')
    MultiSelect = True
    TabOrder = 4
  end
  object btnOk: TBitBtn
    Left = 400
    Top = 4
    Width = 75
    Height = 25
    Caption = '确定'
    TabOrder = 5
    Kind = bkOK
  end
  object btnPeriod: TSpeedButton
    Left = 400
    Top = 36
    Width = 60
    Height = 22
    AllowAllUp = True
    GroupIndex = 1
    Caption = '周期性'
    Flat = True
  end
  object seHour: TSpinEdit
    Left = 400
    Top = 64
    Width = 50
    Height = 22
    MaxValue = 23
    MinValue = 0
    TabOrder = 6
    Value = 5
  end
  object pgOption: TPageControl
    Left = 8
    Top = 130
    Width = 380
    Height = 150
    ActivePage = tsOption2
    OwnerDraw = True
    TabOrder = 7
    OnChanging = pgOptionChanging
    object tsOption1: TTabSheet
      Caption = '基本选项'
      object bvLine: TBevel
        Left = 4
        Top = 4
        Width = 100
        Height = 2
        Shape = bsTopLine
      end
    end
    object tsOption2: TTabSheet
      Caption = '系统选项'
      ImageIndex = 1
      OnShow = tsOption2Show
      object imgLogo: TImage
        Left = 4
        Top = 4
        Width = 32
        Height = 32
        Stretch = True
        Transparent = True
      end
    end
  end
  object tabs: TTabSet
    Left = 400
    Top = 130
    Width = 180
    Height = 21
    Tabs.Strings = (
      'x'
      'y')
    TabIndex = 1
  end
  object aniWait: TAnimate
    Left = 400
    Top = 160
    Width = 80
    Height = 60
    CommonAVI = aviCopyFiles
    StopFrame = 5
  end
  object pnlLeft: TPanel
    Left = 0
    Top = 290
    Width = 100
    Height = 80
    Align = alLeft
    BevelInner = bvLowered
    BevelOuter = bvRaised
    BevelWidth = 2
    Caption = '面板'
    TabOrder = 8
  end
  object splLeft: TSplitter
    Left = 100
    Top = 290
    Width = 3
    Height = 80
    Beveled = True
  end
  object sbStatus: TStatusBar
    Left = 0
    Top = 370
    Width = 592
    Height = 19
    Panels = <
      item
        Text = '就绪'
        Width = 100
      end
      item
        Alignment = taRightJustify
        Text = 'OK'
        Width = 50
      end>
  end
  object ilGlyphs: TImageList
    Width = 16
    Height = 16
  end
end
