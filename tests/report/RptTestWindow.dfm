inherited frmGltRptTest: TfrmGltRptTest
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 12
        Caption = '制表人'
        FocusControl = ed01
      end
      object ed01: TEdit
        Left = 80
        Top = 8
        Width = 120
        Height = 21
        TabOrder = 0
      end
      object chk02: TBitCheckBox
        Left = 8
        Top = 40
        Width = 200
        Height = 17
        Caption = '打印明细'
        TabOrder = 1
      end
    end
  end
end
