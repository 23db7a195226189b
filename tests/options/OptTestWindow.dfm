inherited frmGltOptTest: TfrmGltOptTest
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 8
        Caption = '凭证日期'
      end
      object sp01: TSelectPanel
        Left = 8
        Top = 24
        Width = 320
        Height = 45
        Caption = '凭证日期'
        Style = sp_Range
        TabOrder = 0
      end
      object lbl02: TLabel
        Left = 8
        Top = 80
        Caption = '截止日期'
      end
      object edDate02: TMaskEdit
        Left = 80
        Top = 76
        Width = 85
        Height = 21
        TabOrder = 1
      end
      object lbl03: TLabel
        Left = 8
        Top = 108
        Caption = '会计年月'
      end
      object meYm03: TMaskEdit
        Left = 80
        Top = 104
        Width = 60
        Height = 21
        TabOrder = 2
      end
      object lbl04: TLabel
        Left = 8
        Top = 136
        Caption = '制表人'
      end
      object ed04: TEdit
        Left = 80
        Top = 132
        Width = 120
        Height = 21
        TabOrder = 3
      end
    end
    object tsOption3: TTabSheet
      Caption = '其他选项'
      object chk05: TCheckBox
        Left = 8
        Top = 8
        Width = 120
        Height = 17
        Caption = '列印明细'
        TabOrder = 0
      end
      object cbo06: TComboBox
        Left = 8
        Top = 32
        Width = 120
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          '人民币'
          '美元'
          '欧元')
        TabOrder = 1
      end
      object rg07: TVxRadioGroup
        Left = 8
        Top = 60
        Width = 200
        Height = 80
        Caption = '层级'
        Items.Strings = (
          '一级'
          '二级'
          '三级')
        TabOrder = 2
      end
      object sp08: TSelectPanel
        Left = 8
        Top = 148
        Width = 320
        Height = 90
        Caption = '科目'
        Style = sp_Discrete
        TabOrder = 3
      end
      object bchk09: TBitCheckBox
        Left = 8
        Top = 244
        Width = 120
        Height = 17
        Caption = '含未过账'
        TabOrder = 4
      end
      object mm10: TMemo
        Left = 8
        Top = 266
        Width = 200
        Height = 40
        TabOrder = 5
      end
    end
  end
end
